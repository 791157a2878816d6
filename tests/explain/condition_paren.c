/* Two parenthesised conditions; parse_if fetches `while` looking for `else` and pushes it back. */
f()
{
if (a < b) c = -a;
while (c) c = c - 1;
}
