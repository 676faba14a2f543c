MODULE Calls
  VAR num a;
  VAR num b;
  VAR num c;
  VAR num d;
  VAR num e;
  VAR num f;
  VAR num g;
  PERS num counter := 0;

  PROC main()
    a := 1;
    addTwice a, 5;
    scale a \factor:=3;
    relay a \factor:=2;
    bump counter;
    bump counter;
    b := counter;
    c := square(3) + fact(4);
    d := tri(3);
    e := withInit();
    f := 2;
    relayKeep f;
  ENDPROC

  PROC addTwice(VAR num target, num amount)
    addOnce target, amount;
    addOnce target, amount;
  ENDPROC

  PROC addOnce(VAR num target, num amount)
    target := target + amount;
    amount := 0;
  ENDPROC

  PROC scale(VAR num target \num factor)
    target := target * factor;
  ENDPROC

  PROC relay(VAR num target \num factor)
    scale target \factor?factor;
  ENDPROC

  PROC relayKeep(VAR num target \num factor)
    scaleOrKeep target \factor?factor;
  ENDPROC

  PROC scaleOrKeep(VAR num target \num factor)
    target := target * factor;
  ERROR
    g := ERRNO;
    TRYNEXT;
  ENDPROC

  PROC bump(PERS num count)
    count := count + 1;
  ENDPROC

  FUNC num square(num v)
    RETURN v * v;
  ENDFUNC

  FUNC num fact(num k)
    IF k <= 1 RETURN 1;
    RETURN k * fact(k - 1);
  ENDFUNC

  FUNC num tri(num k)
    VAR num total;
    IF k = 0 RETURN 0;
    FOR i FROM 1 TO 2 DO
      total := total + i * 10 + tri(k - 1);
    ENDFOR
    RETURN total;
  ENDFUNC

  FUNC num withInit()
    VAR num first := 4;
    VAR num middle;
    VAR num last := 2 * 3;
    RETURN first + middle + last;
  ENDFUNC
ENDMODULE
