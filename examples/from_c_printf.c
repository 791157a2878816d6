/* Coming from C: printf and strings
   A string is scanned as a token, but no rule of the expressions uses it:
   it ends the expression where it stands. There the call's '(' is still
   open, and an expression that ends inside its own parentheses stops the
   run with `Error in expression on line 8.` */
main()
{
  printf("hello\n");
}
