/* Coming from C: a declaration takes no initial value
   A declaration is "int" and a list of names, each followed by ',' or
   ';'. The name a is entered first:
   `Line 9:  added a onto symbol table at offset -4.`
   Then '=' is neither, and the run stops with `Expected a , on line 9.`
   Declare, then assign: int a; a = 1; */
main()
{
  int a = 1;
}
