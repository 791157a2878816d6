/* A stray character is reported and passed over; a missing operand
   stops the run with status 1. */
int total;
#
main()
{
  total = total + ;
}
