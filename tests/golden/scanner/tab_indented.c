int	g;
f(a)
	int a;
{
	int y;
	y = a;	/* set */
}
