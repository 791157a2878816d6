/* At top level a name without `int` must begin a function header, so `=` ends the run. */
int a;
a = 1;
