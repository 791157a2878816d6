int a, /* b */ c;
