/* Operators touch their operands, and a lone `|` touches the closing brace. */
f()
{
x=y;
x = a<b;
a = b |}
