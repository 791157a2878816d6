/* Gives the parameter's type inside the parentheses, before an empty body. */
f(int a) { }
