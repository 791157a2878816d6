int a;
f()
{
a = 1;
}
