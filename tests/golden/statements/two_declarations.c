/* Both lines belong to the block's head, giving i offset -4 and j offset -6. */
f()
{
int i;
int j;
}
