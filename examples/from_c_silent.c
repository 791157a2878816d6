/* Coming from C: % and [ ] pass without a message
   '%', '[' and ']' start no token: they are illegal characters, and inside
   a body such a character ends the expression it stands in and is passed
   over without a message. "x = a % b;" is checked as x = a, then b;
   "x = v[1];" as x = v, then 1. The run ends with status 0, and neither
   line means what it means in C. */
main()
{
  int x, a, b, v;
  x = a % b;
  x = v[1];
}
