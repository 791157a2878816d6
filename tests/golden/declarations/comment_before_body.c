f()
/* body */
{
}
