/* An if condition holds a comma, and a `*` directly follows `=`. */
f()
{
if (a, b) ;
a = * b - c;
}
