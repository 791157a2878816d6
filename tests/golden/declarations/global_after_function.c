/* The body's a lives in its own scope; the last `int a;` meets the global one and ends the run. */
int a;
f()
{
  int a;
}
int a;
