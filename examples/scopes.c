/* Declarations and scopes: globals, two functions and nested blocks
   Each header starts a frame; inner blocks go on below the outer ones. */
int count, limit;

int square(n)
int n;
{
  int result;
  result = n * n;
  return result;
}

walk(first, last)
{
  int i;
  i = first;
  while (i <= last) {
    int s;
    s = square(i);
    if (s > limit) {
      int over;
      over = s - limit;
      count = count + over;
    } else
      count = count + 1;
    i = i + 1;
  }
  do {
    int k;
    k = i - 1;
  } while (k > first);
}
