/* Declarations and scopes: frame offsets [predict: offset, level]
   Each variable gets the next offset, counting down from -4 by 2. A '{'
   opens a scope one level deeper and its '}' drops the scope's names,
   but never gives their offsets back. Watch the trace lines:
   - The global g takes -4:
     step 27 (`Line 20:  added g onto symbol table at offset -4.`).
   - Line 25: c in an inner block goes on below a and b:
     step 60 (`Line 25:  added c onto symbol table at offset -8.`).
   - Line 28: after c's block has closed, the next block does not
     reuse -8. Its a is a new name in a new scope and hides the outer a
     without a message:
     step 77 (`Line 28:  added a onto symbol table at offset -10.`).
   - Line 31: a declaration counts only at the head of a block.
     After a = 1, "int" (g 0) is parsed as an expression, done at once:
     step 106 (`expr 31 $ | "int" f 0 g 0 done`),
     and e is a statement of its own: no symbol is added.
   - Line 33: a global after a function goes on from where the
     function's variables left the count:
     step 131 (`Line 33:  added h onto symbol table at offset -12.`). */
int g;
f()
{
  int a, b;
  {
    int c;
  }
  {
    int a;
  }
  a = 1;
  int e;
}
int h;
