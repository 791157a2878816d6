/* Declarations and scopes: a name declared twice [predict: offset, level]
   A name may be declared once in each scope; the search for it looks in
   the innermost scope only.
   - Line 13: the first n is new in the inner block and hides
     the outer n without a message,
     step 39 (`Line 13:  added n onto symbol table at offset -6.`).
   - The second n on that line is already in the scope. The run stops:
     step 45 (`n on line 13 already exists in scope.`). */
f()
{
  int n;
  {
    int n, m, n;
  }
}
