/* A parenthesised right operand sits inside outer parentheses, in an assignment and in a
   condition. */
f()
{
x = (a + (b));
if (a + (b)) ;
}
