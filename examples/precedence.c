/* Expressions: precedence [predict: action, tree]
   Each step compares f, the precedence of the token on top of the stack,
   with g, that of the incoming token: f above g reduces the top, else
   the incoming token is shifted. '*' has f 72 and g 70, '+' f 62 and g 60.
   An E after a stack entry is an operand already reduced.
   - Line 24: with '+' on top and '*' coming, f 62 is below g 70:
     step 53 (`expr 24 $ E = E + E | "*" f 62 g 70 shift`).
     The '*' is shifted, so b * c is reduced first, then the sum:
     step 58 (`expr 24 $ E = E + E * E | ";" f 72 g 0 reduce`).
     The tree shows that grouping, step 62 (`tree 24 (x = (a + (b * c)))`).
   - Line 25: with '*' on top and '+' coming, f 72 is above g 60:
     step 82 (`expr 25 $ E = E * E | "+" f 72 g 60 reduce`).
     The product a * b is reduced before the '+' is shifted:
     step 91 (`tree 25 (x = ((a * b) + c))`).
   - Line 26: '(' has g 120, so it is always shifted, and f 10,
     so what follows is shifted onto it:
     step 105 (`expr 26 $ E = ( | "a" f 10 g 110 shift`).
     The sum inside is reduced at its ')', before the '*' is seen:
     step 113 (`expr 26 $ E = ( E + E | ")" f 62 g 10 reduce`).
     The sum stands inside the product:
     step 125 (`tree 26 (x = ((a + b) * c))`). */
f()
{
  x = a + b * c;
  x = a * b + c;
  x = (a + b) * c;
}
