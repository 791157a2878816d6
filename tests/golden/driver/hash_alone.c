/* A lone `#` has a line to itself between two global declarations. */
int a;
#
int b;
