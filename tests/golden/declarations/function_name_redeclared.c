/* The header enters f as a variable in the global scope, so `int f;` there ends the run. */
int f(a)
int f;
{
}
