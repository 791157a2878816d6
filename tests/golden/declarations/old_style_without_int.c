/* Without `int`, the name a stands where `{` is due and ends the run. */
f(a)
a;
{
}
