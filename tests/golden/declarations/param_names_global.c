/* Parameters go into the global scope, so a collides with the variable there and ends the run. */
int a;
f(b, a)
{
}
