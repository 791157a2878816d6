/* Limits: 99 live symbols [predict: offset, level]
   The table holds 99 live symbols. A '}' drops the names of its scope,
   and the room they took is free again.
   - Lines 11 to 20: 95 globals, g1 to g95.
   - Line 23: with f's four locals, 99 symbols are live:
     step 338 (`Line 23:  added d onto symbol table at offset -10.`).
   - Line 24: f's '}' drops its four; 95 are live again.
   - Line 27: g's a to d fill the table once more, and e
     would be the 100th live symbol. The run stops:
     step 375 (`ERROR.  Symbol table full.`). */
int g1, g2, g3, g4, g5, g6, g7, g8, g9, g10,
  g11, g12, g13, g14, g15, g16, g17, g18, g19, g20,
  g21, g22, g23, g24, g25, g26, g27, g28, g29, g30,
  g31, g32, g33, g34, g35, g36, g37, g38, g39, g40,
  g41, g42, g43, g44, g45, g46, g47, g48, g49, g50,
  g51, g52, g53, g54, g55, g56, g57, g58, g59, g60,
  g61, g62, g63, g64, g65, g66, g67, g68, g69, g70,
  g71, g72, g73, g74, g75, g76, g77, g78, g79, g80,
  g81, g82, g83, g84, g85, g86, g87, g88, g89, g90,
  g91, g92, g93, g94, g95;
f()
{
  int a, b, c, d;
}
g()
{
  int a, b, c, d, e;
}
