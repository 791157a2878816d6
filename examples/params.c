/* Parameters: offsets, old-style declarations, their scope [predict: offset]
   A header restarts the frame: parameters count up from 4 by 2, and
   variables count down from -4 again. Parameters are entered in the
   scope of the header, the global one, and stay there.
   - Line 25: "int" before the name enters sum as a global
     variable, below total, before the frame restarts:
     step 38 (`Line 25:  added sum onto symbol table at offset -6.`).
     Then a takes 4 and b 6:
     step 45 (`Line 25:  added b onto symbol table at offset 6.`).
   - Line 26: an old-style "int" for a parameter adds nothing: no
     trace line follows step 50 (`token 26 1 Identifier "a"`).
   - Line 27: c is no parameter, so it becomes a variable of the
     global scope, with the first offset of the new frame:
     step 58 (`Line 27:  added c onto symbol table at offset -4.`).
   - Line 29: a local with a parameter's name is a new name in the
     body's scope, with the offset after c's, and no message is printed:
     step 69 (`Line 29:  added a onto symbol table at offset -6.`).
   - Line 32: b is still a parameter in the global scope, so this b
     is passed over without a message and d takes 4:
     step 104 (`Line 32:  added d onto symbol table at offset 4.`).
   - Line 35: for the same reason a parameter may not have the
     name of a global variable. The run stops:
     step 124 (`total on line 35 already exists in scope.`). */
int total;
int sum(a, b)
int a;
int c;
{
  int a;
  a = b;
}
next(b, d)
{
}
last(total)
{
}
