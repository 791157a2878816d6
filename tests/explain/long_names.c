/* Names of 6, 7, 8, 9 and 12 characters share the beginning abcdef. */
f()
{
abcdef = 1;
abcdefg = 1;
abcdefgh = 1;
abcdefghijkl = 1;
abcdefgh = abcdefg + abcdefghi;
}
