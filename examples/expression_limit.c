/* Limits: 99 tokens on the expression stack [predict: action]
   The stack holds 99 tokens above its bottom. Length alone does not fill
   it: each reduction takes entries off as soon as f is above g, so a long
   sum keeps the stack short.
   - Lines 14 and 15: a sum of 30 terms. Before each '+' is
     shifted the stack is back to x's E, the '=' and an E; the 29th and
     last time at step 207 (`expr 15 $ E = E | "+" f 12 g 60 shift`).
   - Lines 16 to 18: a '(' stays on the stack until its ')' comes. The '='
     and 98 '(' take the 99 places; the 98th '(' is the last shift that
     finds room, step 422 (`expr 17 $ E = ( ( ( ...`). The a after them is
     one token too many: step 426 (`Expression too long on line 18.`). */
f()
{
  x = a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a +
      a + a + a + a + a + a + a + a + a + a + a + a;
  x = ((((((((((((((((((((((((((((((((((((((((((((((((((
((((((((((((((((((((((((((((((((((((((((((((((((
    a
))))))))))))))))))))))))))))))))))))))))))))))))))
))))))))))))))))))))))))))))))))))))))))))))))));
}
