MODULE Frames
  VAR num x;
  VAR num n;

  PROC main()
    n := 1;
    inner;
  ENDPROC

  PROC inner()
    FOR i FROM 1 TO 2 DO
      IF i > 0 THEN
        x := x + i;
      ENDIF
    ENDFOR
  ENDPROC

  PROC addTo(num amount)
    x := x + amount;
  ENDPROC
ENDMODULE
