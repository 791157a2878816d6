/* Input ends where the body's `{` is due, which parse_parameter_declarations makes fatal. */
f(a)
int a;
