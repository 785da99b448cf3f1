S {
  a { x [1] y [2] }
  b [3]
  main [() {
    for each c in self { trace(c.label); }
    a = self;
    b = a.x + 1;
    e = enumerate("a");
    n = e.next();
    self[1] = n;
    @b = 4;
    trace(G.b);
  }]
}
