int x, y;
int ;
/* a comment is a construct of its own */
int g(a)
int a;
{
int b;
if (a) b = 1;
if (a) ; else { while (b) do b = b - 1; while (b); }
return a;
}
h() { }
