/* Both a and b are entered before c turns up where `,` or `;` is due. */
main()
{
  int a, b
  c = a;
}
