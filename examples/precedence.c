/* Expressions: precedence
   Each step compares f, the precedence of the token on top of the stack,
   with g, that of the incoming token: f above g reduces the top, else
   the incoming token is shifted. '*' has f 72 and g 70, '+' f 62 and g 60.
   An E after a stack entry is an operand already reduced.
   - Line 20: with '+' on top and '*' coming, f 62 is below g 70:
     step 41 (`expr 20 $ E = E + E | "*" f 62 g 70 shift`).
     The '*' is shifted, so b * c is reduced first, then the sum:
     step 46 (`expr 20 $ E = E + E * E | ";" f 72 g 0 reduce`).
   - Line 21: with '*' on top and '+' coming, f 72 is above g 60:
     step 65 (`expr 21 $ E = E * E | "+" f 72 g 60 reduce`).
     The product a * b is reduced before the '+' is shifted.
   - Line 22: '(' has g 120, so it is always shifted, and f 10,
     so what follows is shifted onto it:
     step 83 (`expr 22 $ E = ( | "a" f 10 g 110 shift`).
     The sum inside is reduced at its ')', before the '*' is seen:
     step 91 (`expr 22 $ E = ( E + E | ")" f 62 g 10 reduce`). */
f()
{
  x = a + b * c;
  x = a * b + c;
  x = (a + b) * c;
}
