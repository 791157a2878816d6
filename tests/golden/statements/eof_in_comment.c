main()
{
  a = 1; /* the comment
  never ends
