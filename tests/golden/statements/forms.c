/* Every statement form, and how bodies attach. */
main()
{
  int a, b, c;
  ;
  a = 1;
  { }
  if (a) b = 1; c = 2;
  if (a) b = 1; else c = 2;
  if (a)
    if (b) { int d; }
    else { int e; }
  else { int f; }
  if (a) { int g; } else if (b) { int h; } else { int i; }
  { if (a) b; }
  while (a) a = a - 1; c = 2;
  while (a > b) { int j; }
  do { int k; } while (k > 0); c = 3;
  do a = a + 1; while (a < 10);
  if (a) return; return b;
  return;
  return a + b * c;
  /* a comment alone is a statement too */
  c = sum(a, b) + (a - b);
}
