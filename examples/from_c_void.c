/* Coming from C: void is a name
   "void" is not among the keywords, so main(void) has one parameter,
   named void: `Line 5:  added void onto symbol table at offset 4.`
   A function without parameters is written main(). */
main(void)
{
}
