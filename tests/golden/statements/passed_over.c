main()
{
  {
    if (a }
  }
  {
    while (b }
  }
  {
    do ; }
  }
  do a; b;
}
