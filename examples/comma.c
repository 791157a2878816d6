/* Expression errors: a comma without its second operand [predict: action]
   ',' has f 10 and g 10, the lowest, so it is reduced last. It needs an
   operand on each side, except inside the expression's own parentheses.
   - Line 13: a comma between two operands passes:
     step 54 (`expr 13 $ E , E | ";" f 10 g 0 reduce`).
   - Line 14: the ';' comes right after the ',':
     step 74 (`expr 14 $ E , | ";" f 10 g 0 reduce`).
     With no E after the ',' the run stops:
     step 75 (`Expression error:  E , E required (14).`). */
f(a, b)
{
  int x;
  x = a, b;
  x = a, ;
}
