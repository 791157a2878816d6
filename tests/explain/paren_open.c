f()
{
x = (a + b;
}
