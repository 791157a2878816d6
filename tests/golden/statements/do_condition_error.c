/* The `+` in the do condition has no right operand before `)`. */
f()
{
do ; while (a + );
}
