/* Coming from C: parameters have no type in the header
   A header lists the parameters' names alone, in the old style: a
   parameter list starts with a name or ')', and "int" is neither, so the
   run stops at once with `Expected an identifier or ( on line 6.` The
   types come after the ')': f(a) int a; { ... } */
f(int a)
{
}
