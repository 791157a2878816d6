/* Parameter b outlives f, so g enters only c, at 4, and the last line only f, at -8. */
f(a, b, a)
{
}
g(b, c)
{
  int a, b;
}
int b, f;
