/* Only `int a;` is taken as a declaration; a statement, or the inner block's comment, ends the
   head. */
main()
{
  int a;
  a = 1;
  int b;
  {
    /* note */
    int c;
  }
  int d, e;
}
