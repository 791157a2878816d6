/* Characters outside ASCII stand on a line between two global declarations. */
int a;
 
€¡ÿ
    int b;
