f()
{
while (a) { if (b) x = (1; }
}
