int a;
"open
