main()
{
  {
    if (a)
