/* Both a and b are entered; c then stands where a comma is due. */
f(a,
  b
  c)
{
}
