/* Coming from C: no += and no ++
   The scanner knows no "+=" and no "++": "a += 1" is a, '+', '=' and 1,
   and "a++" is a, '+', '+'. Either way the first '+' has no operand on
   its right, and the run stops with the same message for both:
   `Expression error:  E + E required (9).` Write a = a + 1; */
main()
{
  int a;
  a += 1;
}
