/* Coming from C: there is no for loop
   "for" is one of the keywords the scanner knows, but no statement starts
   with it, so the body passes it over. What follows is read as an
   expression: "(i = 0" ends at the first ';' with its '(' still open,
   and the run stops with `Error in expression on line 10.`
   The loop is written with while. */
main()
{
  int i;
  for (i = 0; i < 9; i = i + 1) ;
  i = 0;
  while (i < 9) i = i + 1;
}
