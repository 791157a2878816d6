/* One unparenthesised assignment mixes arithmetic, relational, equality and logical operators
   after a unary minus. */
f()
{
a = - b * c / d + e - f < g <= h > i >= j == k != l && m || n;
}
