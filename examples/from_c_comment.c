/* Coming from C: // is no comment
   The only comment is the block form between slash-star and star-slash.
   Two slashes are two division operators, and the first has no operand
   on its left: the expression parser reduces it at once and stops the
   run with `Expression error:  E / E required (9).` */
main()
{
  int a;
  // the answer
  a = 42;
}
