/* The second `int` stands where `(`, `,` or `;` is due, after a was entered. */
int a
int b;
