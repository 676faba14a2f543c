MODULE PointerObject
  VAR num x;
  VAR num n;

  PROC main()
    n := 1;
    IF n > 5 THEN
      x := x + 1;
    ELSEIF n > 4 THEN
      x := x + 2;
    ELSE
      x := x + 4;
    ENDIF
    WHILE n < 0 DO
      x := x + 8;
    ENDWHILE
    FOR i FROM 1 TO 3 DO
      x := x + 16;
    ENDFOR
    TEST n
    CASE 7:
      x := x + 32;
    DEFAULT:
      x := x + 64;
    ENDTEST
    IF n > 5 x := x + 128;
    n := n + 1000;
  ENDPROC

  PROC other()
    x := 5;
  ENDPROC
ENDMODULE
