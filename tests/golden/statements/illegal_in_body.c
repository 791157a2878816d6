/* A `#` line stands where the body's first statement is due. */
f()
{
#if X
}
