/* Parameters a and b get offsets 4 and 6, `int a;` adds nothing, and y gets -4. */
int x;
f(a, b)
int a;
{
int y;
y = a + 1;
}
