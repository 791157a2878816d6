/* The second x adds nothing, y becomes a variable at -4, and the body's x and z get -6 and -8. */
int h(x, x, z)
int x, y;
int z,;
{
  int x, z;
}
int y2;
