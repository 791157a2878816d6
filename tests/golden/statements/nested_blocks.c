/* Closing a scope gives no offsets back, so variables run from y at -4 to the second z at -14. */
f(p)
{
  int y;
  {
    int z;
    {
      int w, p;
    }
  }
  {
    int v, z;
  }
  { }
}
int g;
