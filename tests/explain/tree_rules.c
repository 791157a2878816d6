/* Runs through expression statements, complete and incomplete: precedence, chained assignment,
   calls, commas, empty parentheses. */
f()
{
y = a + b * 2 - -a;
a = b = c;
a || b || c;
a != b == c;
y = g(a, b, (a + 1)), y;
f(a)(b);
(y) z;
-(a + b);
1 a;
a = a a;
(1 2);
((a));
g(f(a), h());
f(, );
(a, );
a = ();
a, b, c;
a = -;
!a;
if () ;
longname_here = abcdefghij(1);
}
