/* The parameter a is accepted again without a new entry; 3 then stands where a name is due. */
f(a)
int a, 3;
{
}
